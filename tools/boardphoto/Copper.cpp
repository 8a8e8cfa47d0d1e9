// SPDX-License-Identifier: MIT
#include "tools/boardphoto/Card.h"
#include "tools/boardphoto/CardGeometry.h"

using namespace Card;

namespace {

float BusFingerX(int i) { return BusLeft + FingerPitch / 2 + i * FingerPitch; }

float ExtensionFingerX(int i) { return ExtensionLeft + FingerPitch / 2 + i * FingerPitch; }

void Trace(TRaster& raster, const TPath& corners, float width = 2.2f) { DrawTrace(raster, Chamfer(corners, 4), width); }

// Ground and supply run round the board's edge as wide traces.
void DrawPowerRing(TRaster& raster)
{
    Trace(raster,
          {{ExtensionFingerX(0), FingerTop}, {ExtensionFingerX(0), 584}, {18, 584}, {18, 21}, {512, 21}, {512, 150}},
          5);
    Trace(raster, {{BusFingerX(30), FingerTop}, {BusFingerX(30), 586}, {514, 586}, {514, 480}}, 5);
    DrawVia(raster, 512, 150, 3.2f);
    DrawVia(raster, 514, 480, 3.2f);
}

// The interrupt lines leave the left pin of each IRQ jumper and run down
// the left side to the extension fingers, nested so that none cross.
void DrawInterruptLines(TRaster& raster)
{
    for (int i = 0; i < IrqJumpers; ++i) {
        float y = IrqJumperY(i);
        float column = 28 + 4.0f * i;
        float turn = 568 - 4.0f * i;
        float finger = ExtensionFingerX(2 + i);
        Trace(raster,
              {{IrqArea.CenterX() - 7.5f, y}, {column, y}, {column, turn}, {finger, turn}, {finger, FingerTop}});
    }
}

// Each address jumper's right pin goes to the comparator's lower row.
void DrawAddressLines(TRaster& raster)
{
    for (int i = 0; i < AddressJumpers; ++i) {
        float y = AddressJumperY(i);
        float column = 260 + 10.0f * i;
        Trace(raster, {{AddressArea.CenterX() + 7.5f, y}, {column, y}, {column, 65}});
    }
}

// The data bus climbs from the fingers up the gap beside the lower-left
// chips and turns into the logic area.
void DrawDataBus(TRaster& raster)
{
    for (int k = 0; k < 8; ++k) {
        float finger = BusFingerX(2 + k);
        float turn = 584 - 4.0f * k;
        float column = 229 + 4.0f * k;
        float top = 268 + 4.0f * k;
        float end = 300 + 10.0f * k;
        Trace(raster, {{finger, FingerTop}, {finger, turn}, {column, turn}, {column, top}, {end, top}, {end, 240}});
    }
}

// Short stubs from the remaining fingers to vias, staggered as they are
// where signals change layers right above the contacts.
void DrawFingerStubs(TRaster& raster)
{
    for (int i = 11; i < BusFingers - 1; ++i) {
        if (i % 6 == 4)
            continue;
        float x = BusFingerX(i);
        float via = 586 - (i % 3) * 7.0f;
        Trace(raster, {{x, FingerTop}, {x, via}});
        DrawVia(raster, x, via);
    }
    for (int i = 13; i < ExtensionFingers; ++i) {
        float x = ExtensionFingerX(i);
        float via = 587 - (i % 2) * 7.0f;
        Trace(raster, {{x, FingerTop}, {x, via}});
        DrawVia(raster, x, via);
    }
}

// The connector's pins fan out to the inputs and the relays.
void DrawConnectorLines(TRaster& raster)
{
    for (int i = 0; i < 19; ++i) {
        float y = DSubY + (i - 9) * 13.0f;
        // Beside the jumpers and parts the pins are wired on the other side.
        if (y > 300 && y < 445)
            continue;
        float reach = 8 + (i % 4) * 6.0f;
        TPath path{{DSubPadX, y}, {DSubPadX - reach, y}};
        if (y < 300)
            path.push_back({DSubPadX - reach - 6, y - 6});
        else
            path.push_back({DSubPadX - reach - 6, y + 6});
        DrawTrace(raster, path);
        DrawVia(raster, path.back().X, path.back().Y);
    }
    // Inputs: a bus under the optocouplers to the connector.
    for (int k = 0; k < 3; ++k) {
        float y = 399 + 4.0f * k;
        float pad = DSubY + (6.5f + k) * 13.0f - 6.5f;
        Trace(raster, {{FilterJumperX(0) - 4, y}, {500 - 4.0f * k, y}, {500 - 4.0f * k, pad}, {DSubPadX, pad}});
    }
    // Outputs: between the relay rows.
    const Sdf::TPoint outputPads[2] = {{DSubPadX, DSubY + 9 * 13.0f}, {DSubPadX + 10, DSubY + 8.5f * 13}};
    for (int k = 0; k < 2; ++k) {
        float y = 481 + 5.0f * k, x = 518 - 4.0f * k;
        Trace(raster, {{RelayLeftX - 10, y}, {x, y}, {x, outputPads[k].Y}, {outputPads[k].X, outputPads[k].Y}});
    }
    for (int i = 0; i < FilterJumpers; ++i) {
        float x = FilterJumperX(i);
        Trace(raster, {{x, 351}, {x, 366}});
        Trace(raster, {{x - 3.25f, 389}, {x - 3.25f, 399 + 4.0f * (i % 3)}});
    }
}

// Busy wiring between the chips of the logic area.
void DrawLogicWiring(TRaster& raster, TRandom& random)
{
    for (int row = 0; row < 2; ++row) {
        float y = 82 + row * 75.0f;
        for (int k = 0; k < 4; ++k) {
            float yk = y + 4.0f * k;
            float x0 = 262 + 10.0f * random.Below(4);
            float x1 = 480 - 10.0f * random.Below(4);
            Trace(raster, {{x0, y - 17}, {x0, yk}, {x1, yk}, {x1, y + 28}});
        }
    }
    for (int k = 0; k < 5; ++k) {
        float x = 360 + 4.0f * k;
        Trace(raster, {{x, 34}, {x, 280}});
    }
}

// The lower driver's outputs fan out from its lower row to vias that take
// them to the relays on the other side; short stubs join the rows between.
void DrawDriverFanout(TRaster& raster)
{
    const float upperRow = 315, lowerRow = 375;   // pad rows below each driver
    for (int k = 0; k < 8; ++k) {
        float x = 26 + 10.0f * k;
        float turn = lowerRow + 8 + 3.5f * (7 - k);
        float end = 207 + (k % 2) * 7.0f;
        Trace(raster, {{x, lowerRow}, {x, turn}, {end, turn}});
        DrawVia(raster, end, turn, 2.4f);
        Trace(raster, {{x, upperRow}, {x, upperRow + 6}});
        Trace(raster, {{x, 345}, {x, 335 - 1.5f * (k % 3)}});
        float latch = 120 + 10.0f * k;
        Trace(raster, {{latch, upperRow}, {latch, 322 + 2.5f * (k % 2)}});
    }
}

// The pull-up network above the right filter group feeds each jumper.
void DrawFilterPullUps(TRaster& raster)
{
    for (int k = 0; k < 8; ++k) {
        float pad = 405 + 10.0f * k;
        float jumper = FilterJumperX(8 + k);
        float drop = std::fabs(jumper - pad);
        Trace(raster, {{pad, 255}, {pad, 266}});
        DrawTrace(raster, {{pad, 266}, {jumper, 266 + drop}, {jumper, FilterArea.Top + 6}});
    }
}

// A few legs of each logic chip change layers through a via just off the pad.
void DrawChipVias(TRaster& raster)
{
    const float rows[] = {50, 125, 200};
    const float centres[] = {305, 440};
    for (float cy : rows)
        for (float cx : centres)
            for (int i = 0; i < 10; ++i) {
                if ((i * 7 + static_cast<int>(cy)) % 4 != 0)
                    continue;
                float x = cx - 45 + 10.0f * i;
                float side = i % 2 ? -1.0f : 1.0f;
                float y = cy + side * 15, end = cy + side * 26;
                Trace(raster, {{x, y}, {x, end}});
                DrawVia(raster, x, end, 2.4f);
            }
}

}   // namespace

TPath Chamfer(const TPath& corners, float cut)
{
    if (corners.size() < 3)
        return corners;
    TPath path{corners.front()};
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const Sdf::TPoint& a = corners[i - 1];
        const Sdf::TPoint& p = corners[i];
        const Sdf::TPoint& b = corners[i + 1];
        float inLength = Sdf::Length(p.X - a.X, p.Y - a.Y);
        float outLength = Sdf::Length(b.X - p.X, b.Y - p.Y);
        float c = std::min({cut, inLength / 2, outLength / 2});
        if (c <= 0) {
            path.push_back(p);
            continue;
        }
        path.push_back({p.X - (p.X - a.X) / inLength * c, p.Y - (p.Y - a.Y) / inLength * c});
        path.push_back({p.X + (b.X - p.X) / outLength * c, p.Y + (b.Y - p.Y) / outLength * c});
    }
    path.push_back(corners.back());
    return path;
}

void DrawCopper(TRaster& raster, TRandom& random)
{
    DrawPowerRing(raster);
    DrawInterruptLines(raster);
    DrawAddressLines(raster);
    DrawDataBus(raster);
    DrawFingerStubs(raster);
    DrawConnectorLines(raster);
    DrawLogicWiring(raster, random);
    DrawDriverFanout(raster);
    DrawFilterPullUps(raster);
    DrawChipVias(raster);
}
