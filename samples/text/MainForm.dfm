object MainForm: TMainForm
  Left = 192
  Top = 107
  Width = 640
  Height = 480
  Caption = 'フォームファイル変換ツール'
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'ＭＳ Ｐゴシック'
  Font.Style = []
  Menu = MainMenu1
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  OnCloseQuery = FormCloseQuery
  PixelsPerInch = 96
  TextHeight = 12
  object ToolPanel: TPanel
    Left = 0
    Top = 0
    Width = 632
    Height = 33
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object OpenButton: TSpeedButton
      Left = 4
      Top = 4
      Width = 25
      Height = 25
      Hint = 'バイナリのフォームファイルを開いてテキストに変換します'
      Flat = True
      Glyph.Data = {
        000306090C0F1215181B1E2124272A2D303336393C3F4245484B4E5154575A5D
        606366696C6F7275787B7E8184878A8D909396999C9FA2A5A8ABAEB1B4B7BABD
        C0C3C6C9CCCFD2D5D8DBDEE1E4E7EAEDF0F3F6F9FCFF000306090C0F1215181B
        1E2124272A2D303336393C3F4245484B4E5154575A5D606366696C6F7275787B
        7E8184878A8D909396999C9FA2A5A8ABAEB1B4B7BABDC0C3C6C9CCCFD2D5D8DB
        DEE1E4E7EAEDF0F3F6F9FCFF}
      ParentShowHint = False
      ShowHint = True
      OnClick = OpenButtonClick
    end
    object SaveButton: TSpeedButton
      Left = 30
      Top = 4
      Width = 25
      Height = 25
      Hint = 
        'テキストをバイナリに変換して保存します。変換できない行があるとき' +
        'は、その行番号を表示します'
      Enabled = False
      Flat = True
      OnClick = SaveButtonClick
    end
  end
  object Editor: TMemo
    Left = 0
    Top = 33
    Width = 632
    Height = 382
    Align = alClient
    Font.Charset = SHIFTJIS_CHARSET
    Font.Height = -13
    Font.Name = 'ＭＳ ゴシック'
    Font.Style = [fsBold]
    Lines.Strings = (
      'object Form1: TForm1'
      '  Caption = '#39'表示'#39
      'end')
    ScrollBars = ssBoth
    TabOrder = 1
    WordWrap = False
  end
  object StatusBar: TStatusBar
    Left = 0
    Top = 415
    Width = 632
    Height = 19
    Panels = <
      item
        Text = 'ステータス'
        Width = 200
      end
      item
        Alignment = taRightJustify
        Width = 50
      end>
    SimplePanel = False
  end
  object MainMenu1: TMainMenu
    Left = 8
    Top = 48
    object FileMenu: TMenuItem
      Caption = 'ファイル(&F)'
      object OpenItem: TMenuItem
        Caption = '開く(&O)...'
        ShortCut = 16463
        OnClick = OpenButtonClick
      end
      object SaveAsItem: TMenuItem
        Caption = '名前を付けて保存(&A)...'
        ShortCut = 24659
      end
      object Separator1: TMenuItem
        Caption = '-'
      end
      object ExitItem: TMenuItem
        Caption = '終了(&X)'
        OnClick = ExitItemClick
      end
    end
    object EditMenu: TMenuItem
      Caption = '編集(&E)'
      object UndoItem: TMenuItem
        Caption = '元に戻す(&U)'
        ShortCut = 16474
      end
      object PasteItem: TMenuItem
        Caption = '貼り付け(&P)'
        ShortCut = 16470
      end
    end
  end
  object OpenDialog: TOpenDialog
    DefaultExt = 'dfm'
    Filter = 'フォームファイル (*.dfm)|*.dfm|すべてのファイル (*.*)|*.*'
    Options = [ofHideReadOnly, ofFileMustExist, ofEnableSizing]
    Left = 40
    Top = 48
  end
end
