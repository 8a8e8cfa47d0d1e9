// SPDX-License-Identifier: MIT
// Window descriptions: the text form of a component tree with property values,
//
//   object MainForm: TMainForm
//     Caption = 'Setup'
//     Anchors = [akLeft, akTop]
//     Lines.Strings = (
//       'first line'
//       'second line')
//     Picture.Data = 'board.jpg'      <- a Resource property names a binary resource
//     OnCreate = FormCreate
//     object BoardImage1: TBoardImage
//       Left = 222
//     end
//   end
//
// Strings are single-quoted ('' for a quote), may be joined with + and may
// hold #nn character codes. Reading creates each nested component by class
// name, owned by the root, with the enclosing component as its parent
// component; sets properties in file order; binds handlers through the root
// form's bindings; resolves component references once the tree exists; then
// calls Loaded on every component read. Anything unknown raises EReadError
// naming the resource and the line.
#pragma once

#include "toolkit/core/Properties.h"
#include "toolkit/core/Resources.h"

#include <string>
#include <string_view>

void ReadDescription(TComponent* root, std::string_view text, const std::string& resourceName,
                     const TFormBindings* bindings);
// Reads a description compiled into the program as a resource.
void ReadDescriptionResource(TComponent* root, const std::string& resourceName, const TFormBindings* bindings);

// Writes root and the components nested under it, leaving out values equal to
// their declared defaults.
std::string WriteDescription(TComponent* root, const TFormBindings* bindings);
