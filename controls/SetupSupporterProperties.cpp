// SPDX-License-Identifier: MIT
#include "controls/SetupSupporter.h"
#include "toolkit/core/Properties.h"

void TSetupSupporter::DescribeProperties(TPropertyTable& t)
{
    using S = TSetupSupporter;
    // The defaults for Channels (8) and bSeries (true) match the field initialisers. The string
    // properties take no default. OnBeginCalib is written through SetOnBeginCalib, so loading it
    // also runs UpdateTimer. The other events are assigned directly.
    t.String("CompanyName", &S::CompanyName, &S::SetCompanyName)
        .String("CardNameA", &S::CardNameA, &S::SetCardNameA)
        .String("CardNameB", &S::CardNameB, &S::SetCardNameB)
        .Boolean("UseCardNameB", &S::UseCardNameB, &S::SetUseCardNameB, false)
        .String("CallHow", &S::CallHow, &S::SetCallHow)
        .Boolean("MultiPort", &S::MultiPort, &S::SetMultiPort, false)
        .Integer("Channels", &S::Channels, &S::SetChannels, 8)
        // Stored whenever true, although a new supporter starts with true.
        .Boolean("ChangeButtons", &S::ChangeButtons, &S::SetChangeButtons, false)
        .Boolean("bSeries", &S::bSeries, &S::SetbSeries, true)
        .Event("OnBeginCalib", &S::OnBeginCalib, &S::SetOnBeginCalib)
        .Event("OnGetCardString", &S::OnGetCardString)
        .Event("OnGetCalibString", &S::OnGetCalibString)
        .Event("OnStopButtonClick", &S::OnStopButtonClick)
        .Event("OnStartButtonClick", &S::OnStartButtonClick);
}
