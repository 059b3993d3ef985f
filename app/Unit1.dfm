object Form1: TForm1
  Left = 216
  Top = 135
  Width = 696
  Height = 480
  Caption = 'Tolvex'
  Color = clBtnFace
  Font.Charset = SHIFTJIS_CHARSET
  Font.Color = clWindowText
  Font.Height = -15
  Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
  Font.Style = []
  Menu = MainMenu1
  Position = poScreenCenter
  Scaled = False
  ShowHint = True
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  PixelsPerInch = 120
  TextHeight = 15
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 688
    Height = 33
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object Button1: TShineSpeedButton
      Left = 8
      Top = 8
      Width = 137
      Height = 25
      Hint = 'binary(dfm) Ç Text Ç≈äJÇ≠'
      Colors.Color = 11193021
      PressedColors.Color = clBtnHighlight
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBtnText
      Font.Height = -15
      Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      Font.Style = []
      ActiveFont.Charset = SHIFTJIS_CHARSET
      ActiveFont.Color = clActiveCaption
      ActiveFont.Height = -15
      ActiveFont.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      ActiveFont.Style = [fsItalic]
      Caption = 'Open binary to text'
      OnClick = Button1Click
    end
    object Button3: TShineSpeedButton
      Left = 152
      Top = 8
      Width = 113
      Height = 25
      Hint = 'Text(dfm) Ç≈ï€ë∂'
      Colors.Color = 14149344
      PressedColors.Color = clBtnHighlight
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBtnText
      Font.Height = -15
      Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      Font.Style = []
      ActiveFont.Charset = SHIFTJIS_CHARSET
      ActiveFont.Color = clActiveCaption
      ActiveFont.Height = -15
      ActiveFont.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      ActiveFont.Style = [fsItalic]
      Caption = 'Save Text'
      OnClick = Save1Click
    end
    object Button5: TShineSpeedButton
      Left = 280
      Top = 8
      Width = 113
      Height = 25
      Hint = 'ï“èWíÜÇÃ binaryÅ@Ç text Ç…ïœä∑'
      Colors.Color = 14268842
      PressedColors.Color = clBtnHighlight
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clWhite
      Font.Height = -15
      Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      Font.Style = [fsItalic]
      ActiveFont.Charset = SHIFTJIS_CHARSET
      ActiveFont.Color = clRed
      ActiveFont.Height = -15
      ActiveFont.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      ActiveFont.Style = []
      Caption = 'binary to text'
      OnClick = Button5Click
    end
    object Button4: TShineSpeedButton
      Left = 413
      Top = 8
      Width = 113
      Height = 25
      Hint = 'Text Ç≈äJÇ≠'
      Colors.Color = 14803929
      PressedColors.Color = clBtnHighlight
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBtnText
      Font.Height = -15
      Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      Font.Style = []
      ActiveFont.Charset = SHIFTJIS_CHARSET
      ActiveFont.Color = clBlue
      ActiveFont.Height = -15
      ActiveFont.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      ActiveFont.Style = [fsItalic]
      Caption = 'Open text'
      OnClick = Open1Click
    end
    object Button2: TShineSpeedButton
      Left = 536
      Top = 8
      Width = 137
      Height = 25
      Hint = 'Text Ç binary(dfm) Ç≈ï€ë∂'
      Colors.Color = 12173220
      PressedColors.Color = clBtnHighlight
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clBtnText
      Font.Height = -15
      Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      Font.Style = []
      ActiveFont.Charset = SHIFTJIS_CHARSET
      ActiveFont.Color = clBlue
      ActiveFont.Height = -15
      ActiveFont.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      ActiveFont.Style = [fsItalic]
      Caption = 'Save text to binary'
      OnClick = Button2Click
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 33
    Width = 688
    Height = 35
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 2
    object Label1: TLabel
      Left = 568
      Top = 16
      Width = 34
      Height = 15
      Hint = 'ÉtÉ@ÉCÉãÇ™ì¸Ç¡ÇƒÇ¢Ç‹Ç∑'
      Caption = 'InFile'
      Color = clBtnFace
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clNavy
      Font.Height = -15
      Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      Font.Style = []
      ParentColor = False
      ParentFont = False
    end
    object Label2: TLabel
      Left = 616
      Top = 17
      Width = 53
      Height = 15
      Hint = 'ï€ë∂çœÇ›'
      Caption = 'SaveFile'
      Color = clBtnFace
      Font.Charset = SHIFTJIS_CHARSET
      Font.Color = clMaroon
      Font.Height = -15
      Font.Name = 'ÇlÇr ÇoÉSÉVÉbÉN'
      Font.Style = []
      ParentColor = False
      ParentFont = False
    end
    object Edit2: TEdit
      Left = 16
      Top = 8
      Width = 369
      Height = 23
      TabOrder = 0
    end
    object Edit3: TEdit
      Left = 416
      Top = 9
      Width = 145
      Height = 23
      Hint = 'object Ç≈íÖêF'
      TabOrder = 1
    end
  end
  object ExtMemo1: TExtMemo
    Left = 0
    Top = 68
    Width = 688
    Height = 328
    Align = alClient
    HideScrollBars = False
    Lines.Strings = (
      'ExtMemo1')
    PlainText = True
    ScrollBars = ssBoth
    TabOrder = 1
    WantTabs = True
    HideSelection = False
    OnChange = ExtMemo1Change
    OnSelectionChange = ExtMemo1SelectionChange
    WordWrapOption.PunctuationMode = wbfLevel2
    EditArea.Margin.Left = 1
    EditArea.Margin.Top = 1
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 396
    Width = 688
    Height = 19
  end
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = 'FIle(&F)'
      object Open1: TMenuItem
        Caption = 'Open_Text_dfm(&O)'
        OnClick = Open1Click
      end
      object N3: TMenuItem
        Caption = '-'
      end
      object Save1: TMenuItem
        Caption = 'Save_Text_dfm(&S)'
        OnClick = Save1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Exit1: TMenuItem
        Caption = 'Exit(&X)'
        OnClick = Exit1Click
      end
    end
    object Edit1: TMenuItem
      Caption = 'Edit(&E)'
      object mUndo: TMenuItem
        Caption = 'Undo(&U)'
        ShortCut = 16474
        OnClick = mUndoClick
      end
      object N2: TMenuItem
        Caption = '-'
      end
      object Text1: TMenuItem
        Caption = 'Save to text(&E)'
        OnClick = Save1Click
      end
      object Dfm1: TMenuItem
        Caption = 'Save to binary(&B)'
        OnClick = Button2Click
      end
      object N4: TMenuItem
        Caption = '-'
      end
      object mCut: TMenuItem
        Caption = 'Cut(&T)'
        ShortCut = 16472
        OnClick = mCutClick
      end
      object mCopy: TMenuItem
        Caption = 'Copy(&C)'
        ShortCut = 16451
        OnClick = mCopyClick
      end
      object mPaste: TMenuItem
        Caption = 'Paste(&P)'
        ShortCut = 16470
        OnClick = mPasteClick
      end
      object N5: TMenuItem
        Caption = '-'
      end
      object mSelectAll: TMenuItem
        Caption = 'SelectAll(&A)'
        ShortCut = 16449
        OnClick = mSelectAllClick
      end
      object Clear1: TMenuItem
        Caption = 'Clear(&R)'
        ShortCut = 16466
        OnClick = Clear1Click
      end
      object N6: TMenuItem
        Caption = '-'
      end
      object mFind: TMenuItem
        Caption = 'Find(&F)...'
        ShortCut = 16454
        OnClick = mFindClick
      end
      object mFindNext: TMenuItem
        Caption = 'Find next(&N)'
        ShortCut = 114
        OnClick = mFindNextClick
      end
      object mFindPrevious: TMenuItem
        Caption = 'Find previous(&V)'
        ShortCut = 8306
        OnClick = mFindPreviousClick
      end
      object mReplace: TMenuItem
        Caption = 'Replace(&H)...'
        ShortCut = 16456
        OnClick = mReplaceClick
      end
      object mGoToLine: TMenuItem
        Caption = 'Go to line(&G)...'
        ShortCut = 16455
        OnClick = mGoToLineClick
      end
    end
    object View1: TMenuItem
      Caption = 'View(&V)'
      object vLineEnds: TMenuItem
        Caption = 'Line ends(&L)'
        OnClick = ViewOptionClick
      end
      object vTabs: TMenuItem
        Caption = 'Tabs(&T)'
        OnClick = ViewOptionClick
      end
      object vHalfSpaces: TMenuItem
        Caption = 'Half-width spaces(&S)'
        OnClick = ViewOptionClick
      end
      object vFullSpaces: TMenuItem
        Caption = 'Full-width spaces(&W)'
        OnClick = ViewOptionClick
      end
      object vControls: TMenuItem
        Caption = 'Control characters(&C)'
        OnClick = ViewOptionClick
      end
      object vEndOfText: TMenuItem
        Caption = 'End of text(&E)'
        OnClick = ViewOptionClick
      end
      object N7: TMenuItem
        Caption = '-'
      end
      object vCaretLine: TMenuItem
        Caption = 'Caret line(&I)'
        OnClick = ViewOptionClick
      end
      object vWrapMarker: TMenuItem
        Caption = 'Wrap marker(&M)'
        OnClick = ViewOptionClick
      end
      object vWrapColumn: TMenuItem
        Caption = 'Wrap column(&N)'
        object vColumn60: TMenuItem
          Caption = '60'
          OnClick = WrapColumnClick
        end
        object vColumn72: TMenuItem
          Caption = '72'
          OnClick = WrapColumnClick
        end
        object vColumn80: TMenuItem
          Caption = '80'
          Checked = True
          OnClick = WrapColumnClick
        end
        object vColumn100: TMenuItem
          Caption = '100'
          OnClick = WrapColumnClick
        end
        object vColumn120: TMenuItem
          Caption = '120'
          OnClick = WrapColumnClick
        end
      end
      object vWordWrap: TMenuItem
        Caption = 'Word wrap(&R)'
        Checked = True
        OnClick = ViewOptionClick
      end
      object N8: TMenuItem
        Caption = '-'
      end
      object vLarger: TMenuItem
        Caption = 'Larger font(&G)'
        ShortCut = 16571
        OnClick = vLargerClick
      end
      object vSmaller: TMenuItem
        Caption = 'Smaller font(&H)'
        ShortCut = 16573
        OnClick = vSmallerClick
      end
      object vNormalSize: TMenuItem
        Caption = 'Normal font size(&0)'
        ShortCut = 16432
        OnClick = vNormalSizeClick
      end
      object N9: TMenuItem
        Caption = '-'
      end
      object vFormPreview: TMenuItem
        Caption = 'Form preview(&P)'
        ShortCut = 123
        OnClick = vFormPreviewClick
      end
    end
    object Help: TMenuItem
      Caption = 'Help(&H)'
      object version: TMenuItem
        Caption = 'Version(&A)'
        OnClick = versionClick
      end
    end
  end
  object OpenDialog1: TOpenDialog
    DefaultExt = 'dfm'
    Filter = 'dfm|*.dfm|All files (*.*)|*.*'
  end
  object SaveDialog1: TSaveDialog
    DefaultExt = 'dfm'
    Filter = 'dfm|*.dfm|All files (*.*)|*.*'
  end
  object FindDialog1: TFindDialog
    OnFind = FindDialog1Find
  end
  object ReplaceDialog1: TReplaceDialog
    OnFind = FindDialog1Find
    OnReplace = ReplaceDialog1Replace
  end
  object DropDst1: TDropDst
    Control = ExtMemo1
    OnFileDrop = DropDst1FileDrop
  end
end
