object Values: TValues
  Tag = 127
  Small = -128
  Medium = 32767
  Wide = -2147483648
  Hex = $FFFFFFFF
  Ratio = 1.5
  Tiny = 1E-5
  Huge = -1.18973149535723E4932
  Single = 0.100000001490116s
  Money = -12500c
  When = 45000.5d
  Enabled = False
  Visible = TRUE
  Link = nil
  Nothing = Null
  Target = Form1.Button1
  Style = []
  Options = [opA, opB, opC]
  Empty = ()
  Nested = ((1 2) ('a' #9) [x] <>)
  Items = <
    item [3]
      Width = 10
    end
    item
      Kind = ikNone
    end>
  Short = {0A0B0C}
  Long = {
    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
    20}
  None = {}
end
