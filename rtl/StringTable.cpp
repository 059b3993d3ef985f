/*
 * Maps each string id to its message through one switch. The texts are templates: Raise and
 * FormatStr load them by id and fill the directives from their arguments, so the number, order and
 * kind of directives here are a contract with every place that raises the id. The pointers are to
 * string literals, which stay valid for the whole run and must not be freed.
 */
#include "StringTable.h"

#include <cassert>

namespace rtl {

const char* LoadStr(StringId id)
{
    // There is no default label, so a compiler that checks enum switches can point out an id added
    // without its text.
    switch (id) {
    case SInvalidInteger: return "'%s' は整数ではありません";
    case SInvalidFloat: return "'%s' は浮動小数点数ではありません";
    case SHookTargetNotFound: return "フック先を特定できません。";
    case SParentRequired: return "コントロール %s の親ウィンドウがありません";
    case SClassNotFound: return "クラス %s が見つかりません";
    case SUnknownProperty: return "プロパティ %s が存在しません";
    // Two strings: the rejected identifier first, then what it was meant to be a value of.
    case SUnknownIdent: return "%s は %s の値として不正です";
    case SMethodNotFound: return "メソッド %s が見つかりません";
    case SComponentNotFound: return "コンポーネント %s が見つかりません";
    case SPropertyTypeMismatch: return "プロパティ %s の値の型が違います";
    case SHandlerNotPublished: return "プロパティ %s のハンドラはフォームの公開メソッドではありません";
    case SReferenceNotInForm: return "プロパティ %s の参照先はフォームの名前のあるコンポーネントではありません";
    case SNoCanvasHandle: return "キャンバスに描画できません";
    case SInvalidBitmap: return "ビットマップ イメージは有効ではありません";
    case SBitmapCompression: return "圧縮方式 %d のビットマップには対応していません";
    case SScanLineRange: return "スキャンライン インデックスが範囲外です";
    case SScanLineDevice: return "デバイス ビットマップの行には直接アクセスできません";
    // Three arguments in this order: the line as a number, the character's code as text already in
    // hexadecimal, the code page as a number.
    case SCharNotInCodePage: return "%d 行目の文字 U+%s はコード ページ %d にありません";
    case SFileNotSaved: return "ファイル %s を保存できません: %s";
    case SReadOnlyProperty: return "プロパティ %s は読み取り専用です";
    // The directives carry argument indexes because the Japanese word order puts the line first:
    // argument 0 is the message and argument 1 the line, so "X" and 5 give "5 行でX".
    case SParseError: return "%1:d 行で%0:s";
    case SIdentifierExpected: return "識別子が必要です";
    case SStringExpected: return "文字列が必要です";
    case SNumberExpected: return "数値が必要です";
    case SCharExpected: return "''%s'' が必要です";
    case SInvalidPropertyValue: return "不正なプロパティの値です";
    case SSymbolExpected: return "%s が必要です";
    case SInvalidString: return "文字列定数が不正です";
    case SInvalidBinary: return "バイナリ値が不正です";
    case SLineTooLong: return "行が長すぎます";
    case SNestingTooDeep: return "入れ子が深すぎます (%d 段まで)";
    case SClassNameTooLong: return "クラス名 %s が長すぎます (%d バイトまで)";
    case SInvalidEncoding: return "文字列が %s として不正です";
    case SNonAsciiIdentifier: return "識別子に ASCII 以外の文字があります";
    case SNameTooLong: return "名前 %s が長すぎます (%d バイトまで)";
    case SInvalidNameEncoding: return "識別子が %s として不正です";
    case SNotNameCharacter: return "識別子に文字でも数字でもない文字 U+%s があります";
    case SNameNotInCodePage: return "名前 %s の文字はコード ページ %d にありません";
    case SCodePageName: return "コード ページ %d";
    // The source comes first, the target second.
    case SAssignError: return "%s を %s に代入することはできません";
    case SReadError: return "ストリームからの読み込みエラー";
    case SWriteError: return "ストリームへの書き込みエラー";
    case SFCreateError: return "ファイル %s を作成できません";
    case SFOpenError: return "ファイル %s は開けません";
    case SInvalidImage: return "不正なストリーム フォーマット";
    }
    // Reached only by a value outside the cases; with assertions compiled out, the caller gets an
    // empty text rather than a null pointer.
    assert(false && "unknown string id");
    return "";
}

}  // namespace rtl
