object Form1: TForm1
  Left = 8
  Caption = 'Tolvex'
  Font.Style = [fsBold]
  Items = <
    item
      Width = 1.5
    end>
  Data = {0A0B}
  Lines.Strings = (
    'a'#9'b')
  object Button1: TButton [2]
    OnClick = Button1Click
  end
end
