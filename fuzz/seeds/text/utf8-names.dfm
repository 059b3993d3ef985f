object Выбрать: TButton
  Font.Straße = 印刷
  Options = [a١, été]
  OnClick = ВыбратьClick
  Caption = xe5x8dxb0#13
end
