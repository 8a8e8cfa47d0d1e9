// SPDX-License-Identifier: MIT
// The components standing on the card: packaged chips, optocouplers, relays
// and passives. Each draws its pads, shadow, body and marking at a centre
// point in picture coordinates.
#pragma once

#include "tools/boardphoto/Raster.h"

#include <string>

enum TOrientation { orHorizontal, orVertical };

// A dual-in-line package. With orHorizontal the rows of legs run along x
// and pin 1 is at the left end.
struct TDip {
    int PinsPerSide = 7;
    float Pitch = 10;        // leg spacing along a row
    float RowSpacing = 30;   // between the two rows of legs
    float BodyAcross = 22;   // body size across the rows
    TOrientation Orientation = orHorizontal;
    TRgb Body{30, 30, 32};
    std::string Marking;     // up to two lines separated by '\n'
    bool Socketed = false;   // sits in a turned-pin socket
};

void DrawDip(TRaster& raster, float cx, float cy, const TDip& dip);

// A small four-pin optocoupler, legs above and below.
void DrawOptocoupler(TRaster& raster, float cx, float cy, bool white);

// A sealed signal relay seen from above, its long side vertical.
void DrawRelay(TRaster& raster, float cx, float cy, float width, float height, const TRgb& body);

// A single-in-line resistor network with `pins` legs at 10-pixel pitch.
void DrawResistorNetwork(TRaster& raster, float cx, float cy, int pins, TOrientation orientation);

// A moulded ceramic capacitor with two leads.
void DrawCeramicCapacitor(TRaster& raster, float cx, float cy, TOrientation orientation, const TRgb& body);

// An upright electrolytic capacitor: sleeve, polarity stripe, scored top.
void DrawElectrolytic(TRaster& raster, float cx, float cy, float radius);

// A crystal oscillator in a metal can covering a DIP-14 footprint.
void DrawOscillator(TRaster& raster, float cx, float cy, const std::string& frequency);

// An axial resistor lying between two pads.
void DrawResistor(TRaster& raster, float cx, float cy, TOrientation orientation);

// A printed sticker with a bar code and a serial number.
void DrawBarcodeLabel(TRaster& raster, const TBox& box, const std::string& serial, unsigned seed);
