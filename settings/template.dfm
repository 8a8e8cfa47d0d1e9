object MainForm: TMainForm
  Left = 390
  Top = 173
  Width = 979
  Height = 746
  Align = alClient
  Caption = 'Setup'
  Color = clWhite
  Font.Charset = 1
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Menu = MainMenu1
  Scaled = False
  WindowState = wsMaximized
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object MainMenu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
      object Exit2: TMenuItem
        Caption = '&Exit'
        OnClick = Exit2Click
      end
    end
    object Help1: TMenuItem
      Caption = '&Help'
      object Howtousethisprogram1: TMenuItem
        Caption = 'H&ow to use this program'
        OnClick = Howtousethisprogram1Click
      end
      object TechnicalSupport1: TMenuItem
        Caption = '&Technical Support'
        OnClick = TechnicalSupport1Click
      end
    end
  end
  object BoardImage1: TBoardImage
    Left = 222
    Top = 42
    Width = 600
    Height = 639
    First = BaseHighlight
    Menu = MainMenu1
    AutoSize = False
    Picture.Data = 'board.jpg'
    Stretch = True
    object BaseHighlight: TBoardHighlight
      Left = 176
      Top = 57
      Width = 47
      Height = 149
      RadioPanel = BasePanel
      Title = '&Base Address'
    end
    object IRQHighlight: TBoardHighlight
      Left = 85
      Top = 60
      Width = 42
      Height = 188
      RadioPanel = IRQPanel
      Title = '&IRQ Level'
    end
    object FilterHighlight: TBoardHighlight
      Left = 244
      Top = 316
      Width = 280
      Height = 40
      RadioPanel = FilterPanel
      Title = 'Manual &Filter Selection'
    end
    object UpgradeHighlight0: TBoardHighlight
      Left = 136
      Top = 202
      Width = 48
      Height = 19
      RadioPanel = UpgradePanel
      Title = '&Upgrade Connector'
    end
    object UpgradeHighlight1: TBoardHighlight
      Left = 127
      Top = 127
      Width = 48
      Height = 19
      RadioPanel = UpgradePanel
      Title = '&Upgrade Connector'
    end
  end
  object BasePanel: TRadioPanel
    Left = 702
    Top = 24
    Width = 203
    Height = 153
    Lines.Strings = (
      'Enter the base address(in hex, from 100 to 3F8) on the left, then set ' +
      'the card''s address jumpers to match the ones on the right.')
    BevelOuter = bvNone
    OnEnter = BasePanelEnter
    object Label10: TLabel
      Left = 88
      Top = 0
      Width = 49
      Height = 17
      Alignment = taCenter
      AutoSize = False
      Caption = 'ADDR'
      Layout = tlBottom
    end
    object BaseEdit: TEdit
      Left = 24
      Top = 60
      Width = 41
      Height = 21
      TabOrder = 0
      Text = '300'
      OnChange = BaseEditChange
      OnKeyPress = BaseEditKeyPress
    end
  end
  object IRQPanel: TRadioPanel
    Left = 26
    Top = 299
    Width = 215
    Height = 209
    Lines.Strings = (
      'Set these jumpers to specify what IRQ the card generates interrupts ' +
      'on, An interrupt is asserted by the card when an isolated input ' +
      'changes state if enabled in software.  If set to "None", no ' +
      'interrupts will be generated.')
    BevelOuter = bvNone
    OnEnter = IRQPanelEnter
    object Label32: TLabel
      Left = 60
      Top = 80
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '7'
    end
    object Label33: TLabel
      Left = 60
      Top = 62
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '6'
    end
    object Label34: TLabel
      Left = 60
      Top = 44
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '5'
    end
    object Label35: TLabel
      Left = 60
      Top = 26
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '4'
    end
    object Label36: TLabel
      Left = 60
      Top = 10
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '3'
    end
    object Label37: TLabel
      Left = 60
      Top = 98
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '9'
    end
    object Label1: TLabel
      Left = 60
      Top = 188
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '15'
    end
    object Label2: TLabel
      Left = 60
      Top = 171
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '14'
    end
    object Label3: TLabel
      Left = 60
      Top = 153
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '12'
    end
    object Label4: TLabel
      Left = 60
      Top = 134
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '11'
    end
    object Label5: TLabel
      Left = 60
      Top = 116
      Width = 25
      Height = 13
      AutoSize = False
      Caption = '10'
    end
    object IRQBox: TComboBox
      Left = 96
      Top = 53
      Width = 105
      Height = 21
      ItemHeight = 13
      TabOrder = 0
      Items.Strings = (
        'None'
        'IRQ3'
        'IRQ4'
        'IRQ5'
        'IRQ6'
        'IRQ7'
        'IRQ9'
        'IRQ10'
        'IRQ11'
        'IRQ12'
        'IRQ14'
        'IRQ15')
      OnChange = IRQBoxChange
    end
    object IRQ0: TTwoJumper
      Left = 24
      Top = 6
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ1: TTwoJumper
      Left = 24
      Top = 24
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ2: TTwoJumper
      Left = 24
      Top = 42
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ5: TTwoJumper
      Left = 24
      Top = 96
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ4: TTwoJumper
      Left = 24
      Top = 78
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ3: TTwoJumper
      Left = 24
      Top = 60
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ10: TTwoJumper
      Left = 24
      Top = 186
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ9: TTwoJumper
      Left = 24
      Top = 168
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ8: TTwoJumper
      Left = 24
      Top = 150
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ7: TTwoJumper
      Left = 24
      Top = 132
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
    object IRQ6: TTwoJumper
      Left = 24
      Top = 114
      Width = 34
      Height = 18
      OnClick = IRQJumperClick
    end
  end
  object FilterPanel: TRadioPanel
    Left = 416
    Top = 510
    Width = 521
    Height = 155
    Lines.Strings = (
      'Jumpers are used to select input filtering on a channel-by-channel ' +
      'basis.  When jumper IN0 is installed, additional filtering is ' +
      'introduced for input bit 0, IN2 for bit 1, etc'
      ''
      'Filters must be selected for AC inputs. They are also valuable with ' +
      'slow DC inputs in a noisy environment.')
    BevelOuter = bvNone
    OnEnter = FilterPanelEnter
    object FilterCheck0: TCheckBox
      Left = 16
      Top = 16
      Width = 73
      Height = 17
      Caption = 'Filter 0'
      TabOrder = 0
      OnClick = FilterCheckClick
    end
    object FilterCheck1: TCheckBox
      Left = 16
      Top = 32
      Width = 57
      Height = 17
      Caption = 'Filter 1'
      TabOrder = 1
      OnClick = FilterCheckClick
    end
    object FilterCheck3: TCheckBox
      Left = 16
      Top = 64
      Width = 57
      Height = 17
      Caption = 'Filter 3'
      TabOrder = 3
      OnClick = FilterCheckClick
    end
    object FilterCheck2: TCheckBox
      Left = 16
      Top = 48
      Width = 57
      Height = 17
      Caption = 'Filter 2'
      TabOrder = 2
      OnClick = FilterCheckClick
    end
    object FilterCheck4: TCheckBox
      Left = 16
      Top = 80
      Width = 57
      Height = 17
      Caption = 'Filter 4'
      TabOrder = 4
      OnClick = FilterCheckClick
    end
    object FilterCheck5: TCheckBox
      Left = 16
      Top = 96
      Width = 73
      Height = 17
      Caption = 'Filter 5'
      TabOrder = 5
      OnClick = FilterCheckClick
    end
    object FilterCheck7: TCheckBox
      Left = 16
      Top = 128
      Width = 73
      Height = 17
      Caption = 'Filter 7'
      TabOrder = 7
      OnClick = FilterCheckClick
    end
    object FilterCheck6: TCheckBox
      Left = 16
      Top = 112
      Width = 73
      Height = 17
      Caption = 'Filter 6'
      TabOrder = 6
      OnClick = FilterCheckClick
    end
    object Label6: TLabel
      Left = 500
      Top = 52
      Width = 14
      Height = 38
      Alignment = taCenter
      Caption = 'F 0'
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -16
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
      WordWrap = True
    end
    object Label13: TLabel
      Left = 340
      Top = 52
      Width = 14
      Height = 38
      Alignment = taCenter
      Caption = 'F 7'
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -16
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
      WordWrap = True
    end
    object FJ7: TTwoJumper
      Left = 354
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ6: TTwoJumper
      Left = 372
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ4: TTwoJumper
      Left = 408
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ5: TTwoJumper
      Left = 390
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ0: TTwoJumper
      Left = 480
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ1: TTwoJumper
      Left = 462
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ2: TTwoJumper
      Left = 444
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ3: TTwoJumper
      Left = 426
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ8: TTwoJumper
      Left = 298
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ15: TTwoJumper
      Left = 172
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ14: TTwoJumper
      Left = 190
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ13: TTwoJumper
      Left = 208
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ12: TTwoJumper
      Left = 226
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ11: TTwoJumper
      Left = 244
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ10: TTwoJumper
      Left = 262
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object FJ9: TTwoJumper
      Left = 280
      Top = 56
      Width = 18
      Height = 34
      Orientation = otLeft
      OnClick = TwoJumperClick
    end
    object Label9: TLabel
      Left = 152
      Top = 52
      Width = 18
      Height = 38
      Alignment = taCenter
      Caption = 'F 15'
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -16
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
      WordWrap = True
    end
    object FilterCheck8: TCheckBox
      Left = 80
      Top = 16
      Width = 73
      Height = 17
      Caption = 'Filter 8'
      TabOrder = 8
      OnClick = FilterCheckClick
    end
    object FilterCheck9: TCheckBox
      Left = 80
      Top = 32
      Width = 57
      Height = 17
      Caption = 'Filter 9'
      TabOrder = 9
      OnClick = FilterCheckClick
    end
    object FilterCheck11: TCheckBox
      Left = 80
      Top = 64
      Width = 57
      Height = 17
      Caption = 'Filter 11'
      TabOrder = 10
      OnClick = FilterCheckClick
    end
    object FilterCheck10: TCheckBox
      Left = 80
      Top = 48
      Width = 57
      Height = 17
      Caption = 'Filter 10'
      TabOrder = 11
      OnClick = FilterCheckClick
    end
    object FilterCheck12: TCheckBox
      Left = 80
      Top = 80
      Width = 57
      Height = 17
      Caption = 'Filter 12'
      TabOrder = 12
      OnClick = FilterCheckClick
    end
    object FilterCheck13: TCheckBox
      Left = 80
      Top = 96
      Width = 73
      Height = 17
      Caption = 'Filter 13'
      TabOrder = 13
      OnClick = FilterCheckClick
    end
    object FilterCheck15: TCheckBox
      Left = 80
      Top = 128
      Width = 73
      Height = 17
      Caption = 'Filter 15'
      TabOrder = 14
      OnClick = FilterCheckClick
    end
    object FilterCheck14: TCheckBox
      Left = 80
      Top = 112
      Width = 73
      Height = 17
      Caption = 'Filter 14'
      TabOrder = 15
      OnClick = FilterCheckClick
    end
    object Label8: TLabel
      Left = 316
      Top = 52
      Width = 14
      Height = 38
      Alignment = taCenter
      Caption = 'F 8'
      Font.Charset = 1
      Font.Color = clWindowText
      Font.Height = -16
      Font.Name = 'Arial'
      Font.Style = [fsBold]
      ParentFont = False
      WordWrap = True
    end
  end
  object UpgradePanel: TRadioPanel
    Left = 24
    Top = 72
    Width = 169
    Height = 73
    Lines.Strings = (
      'These pins are reserved for factory upgrades.'
      'Connecting anything to them could destroy the boards.')
    BevelOuter = bvNone
    object Label7: TLabel
      Left = 56
      Top = 24
      Width = 72
      Height = 20
      Caption = 'Warning!'
      Font.Charset = 1
      Font.Color = clRed
      Font.Height = -16
      Font.Name = 'MS Sans Serif'
      Font.Style = [fsBold]
      ParentFont = False
    end
  end
  object SetSup: TSetupSupporter
    CompanyName = 'Ostrel'
    CardNameA = 'Quarrow-A'
    CardNameB = 'Quarrow-B'
    CallHow = 'Monday to Friday between 8 a.m. and 5 p.m. Central Time at (555) 013-2290'
    Channels = 0
    ChangeButtons = True
  end
end
