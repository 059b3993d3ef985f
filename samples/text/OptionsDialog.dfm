object OptionsDialog: TOptionsDialog
  Caption = 'ê›íË'
  ClientHeight = 300
  ClientWidth = 400
  Scaled = True
  Ratio = 1.25
  LastRun = 46000.5d
  Threshold = 0.5s
  Price = 12500c
  object Pages: TPageControl
    Align = alClient
    object GeneralPage: TTabSheet
      Caption = 'ëSî '
      object Columns: TListView
        Align = alClient
        Columns = <
          item
            Caption = 'ñºëO'
            Width = 120
          end
          item [2]
            Caption = 'çs'
            Width = 40
          end
          item
            AutoSize = True
            Caption = 'Comment'
          end>
        Items.Data = {
          0300000000FFFFFFFF0000FFFF01000000000000000000000000000000000A0B
          0C0D}
        ViewStyle = vsReport
      end
    end
    object AdvancedPage: TTabSheet
      Caption = 'è⁄ç◊'
      object Anchored: TCheckBox
        Anchors = [akLeft, akTop, akRight]
        Caption = 'Tab'#9'and line'#13#10'break'
        Checked = True
        State = cbChecked
      end
      object Nothing: TEdit
        Text = ''
        PopupMenu = nil
        Tag = -2147483648
      end
    end
  end
end
