// The program's string table: every message text with its id, exactly as the
// user sees it.
#pragma once

namespace rtl {

enum StringId : int {
    SInvalidInteger = 65408,      // '%s' は整数ではありません
    SInvalidFloat = 65409,        // '%s' は浮動小数点数ではありません
    SHookTargetNotFound = 65300,  // フック先を特定できません。
    SParentRequired = 65301,      // コントロール %s の親ウィンドウがありません
    SClassNotFound = 65302,       // クラス %s が見つかりません
    SUnknownProperty = 65303,     // プロパティ %s が存在しません
    SUnknownIdent = 65304,        // %s は %s の値として不正です
    SMethodNotFound = 65305,      // メソッド %s が見つかりません
    SComponentNotFound = 65306,   // コンポーネント %s が見つかりません
    SPropertyTypeMismatch = 65307,  // プロパティ %s の値の型が違います
    SHandlerNotPublished = 65308,   // プロパティ %s のハンドラはフォームの公開メソッドではありません
    SReferenceNotInForm = 65309,    // プロパティ %s の参照先はフォームの名前のあるコンポーネントではありません
    SNoCanvasHandle = 65310,      // キャンバスに描画できません
    SInvalidBitmap = 65311,       // ビットマップ イメージは有効ではありません
    SBitmapCompression = 65312,   // 圧縮方式 %d のビットマップには対応していません
    SScanLineRange = 65313,       // スキャンライン インデックスが範囲外です
    SScanLineDevice = 65314,      // デバイス ビットマップの行には直接アクセスできません
    SCharNotInCodePage = 65315,   // %d 行目の文字 U+%s はコード ページ %d にありません
    SFileNotSaved = 65316,        // ファイル %s を保存できません: %s
    SReadOnlyProperty = 65317,    // プロパティ %s は読み取り専用です
    SParseError = 65424,          // %1:d 行で%0:s
    SIdentifierExpected = 65425,  // 識別子が必要です
    SStringExpected = 65426,      // 文字列が必要です
    SNumberExpected = 65427,      // 数値が必要です
    SCharExpected = 65428,        // ''%s'' が必要です
    SInvalidPropertyValue = 65429,
    SSymbolExpected = 65430,      // %s が必要です
    SInvalidString = 65431,       // 文字列定数が不正です
    SInvalidBinary = 65432,       // バイナリ値が不正です
    SLineTooLong = 65433,         // 行が長すぎます
    SNestingTooDeep = 65434,      // 入れ子が深すぎます (%d 段まで)
    SClassNameTooLong = 65435,    // クラス名 %s が長すぎます (%d バイトまで)
    SInvalidEncoding = 65436,     // 文字列が %s として不正です
    SNonAsciiIdentifier = 65437,  // 識別子に ASCII 以外の文字があります
    SNameTooLong = 65438,         // 名前 %s が長すぎます (%d バイトまで)
    SInvalidNameEncoding = 65439, // 識別子が %s として不正です
    SNotNameCharacter = 65440,    // 識別子に文字でも数字でもない文字 U+%s があります
    SNameNotInCodePage = 65441,   // 名前 %s の文字はコード ページ %d にありません
    SCodePageName = 65443,        // コード ページ %d
    SAssignError = 65442,         // %s を %s に代入することはできません
    SReadError = 65445,
    SWriteError = 65446,
    SFCreateError = 65447,        // ファイル %s を作成できません
    SFOpenError = 65448,          // ファイル %s は開けません
    SInvalidImage = 65450,
};

// The text of a string id; an unknown id is a programming error.
const char* LoadStr(StringId id);

}  // namespace rtl
