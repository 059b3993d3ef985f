inherited Form2: TForm2 [2]
  Font . Name = 'Tahoma'
  EditArea.Margin.Left = 4
  inherited Panel1: TPanel [-1]
    object Label1: TLabel
      Caption = 'x'
    end
  end
  object TButton
  end
end
