object Strings: TStrings [0]
  Quote = 'It'#39's'
  Codes = 'a'#9'b'#13#10
  Bare = #
  Wide = 'a'#12354'b'
  Mixed = #300 + 'x'
  Sum = 'ab' + 'cd'
  Caption = 
    '0123456789012345678901234567890123456789012345678901234567890123' +
    '456789'
  Japanese = '‚ ‚¢•\Ž¦'
  Lines.Strings = (
    'ExtMemo1'
    '')
end
