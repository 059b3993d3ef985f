inherited AboutBox: TAboutBox
  Caption = 'ÉoÅ[ÉWÉáÉìèÓïÒ'
  ClientHeight = 160
  ClientWidth = 320
  BorderStyle = bsDialog
  PixelsPerInch = 96
  TextHeight = 12
  inherited Panel1: TPanel [0]
    Width = 320
    inherited ProductName: TLabel
      Caption = 'Tolvex'
      Font.Style = [fsBold, fsItalic]
    end
    object Version: TLabel
      Left = 16
      Top = 40
      Caption = 'Version 1.0'
    end
    object Comments: TLabel
      Left = 16
      Top = 64
      Width = 288
      Caption = 
        'It'#39's a converter for form files: binary to text and back again, ' +
        'one file or a whole tree.'
      WordWrap = True
    end
  end
  object OKButton: TButton [1]
    Left = 124
    Top = 124
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
end
