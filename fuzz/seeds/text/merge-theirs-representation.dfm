object Newer: TNewer
  Caption = #21360#21047'...'
  Hint = 'café 印刷'
  Times = 'a'#215'b'
  Smile = #55357#56832
  Big = 5000000000
  Small = -9223372036854775808
  Ratio = 100.0
  Lines.Strings = (
    #12799#12364#12365
    'plain')
  inline Frame1: TFrame1 [2]
    Inline = True
  end
  inline Frame2: TFrame2
  end
end
