object MainForm: TMainForm
  Left = 304
  Top = 80
  Width = 352
  Height = 283
  Caption = 'Isolated Relvane'
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDefaultPosOnly
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
  object GroupBox1: TGroupBox
    Left = 0
    Top = 0
    Width = 344
    Height = 45
    Align = alTop
    Caption = 'Card'
    TabOrder = 0
    object CardCombo: TComboBox
      Left = 8
      Top = 16
      Width = 240
      Height = 21
      Style = csDropDownList
      Anchors = [akLeft, akTop, akRight]
      ItemHeight = 13
      TabOrder = 0
    end
    object GoButton: TButton
      Left = 256
      Top = 16
      Width = 80
      Height = 21
      Anchors = [akTop, akRight]
      Caption = 'Go'
      Enabled = False
      TabOrder = 1
      OnClick = GoButtonClick
    end
  end
  object InGroup0: TGroupBox
    Left = 0
    Top = 45
    Width = 344
    Height = 40
    Align = alTop
    Caption = 'Isolated Inputs 0-7'
    TabOrder = 1
  end
  object OutGroup0: TGroupBox
    Left = 0
    Top = 125
    Width = 344
    Height = 40
    Align = alTop
    Caption = 'Relay/FET Outputs 0-7'
    TabOrder = 2
  end
  object ReadTime: TTimer
    Enabled = False
    Interval = 15
    OnTimer = ReadTimeTimer
  end
  object InGroup1: TGroupBox
    Left = 0
    Top = 85
    Width = 344
    Height = 40
    Align = alTop
    Caption = 'Isolated Inputs 8-15'
    TabOrder = 3
  end
  object OutGroup1: TGroupBox
    Left = 0
    Top = 165
    Width = 344
    Height = 40
    Align = alTop
    Caption = 'Relay/FET Outputs 8-15'
    TabOrder = 4
  end
end
