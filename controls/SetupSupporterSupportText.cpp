// SPDX-License-Identifier: MIT
// The technical-support window's text: two paragraphs naming the company.
#include "controls/SetupSupporter.h"

std::string TSetupSupporter::SupportText() const
{
    // CompanyName appears twice and CallHow once, inserted unchanged. An empty CallHow leaves
    // "call us  for", with two spaces. The CR LF pair splits the two memo paragraphs.
    return "There are several ways to get technical support. First and fastest is to skim the relevant "
           "sections of the manual. However, some questions require personal assistance, and " +
           FCompanyName + " stands ready to provide that help. You can call us " + FCallHow +
           " for any of your product questions.\r\n\r\n"
           "In order to provide the best and fastest support possible, we ask that you be at your computer "
           "when you call, and have the " +
           FCompanyName + " product manual and Vantrel CD at hand.";
}
