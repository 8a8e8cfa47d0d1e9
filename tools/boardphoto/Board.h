// SPDX-License-Identifier: MIT
// The bare board and what is printed on it: the surface it lies on, the
// laminate under its solder mask, copper traces, pads and vias, silkscreen
// lines, and the finishing passes that make the whole look photographed.
#pragma once

#include "tools/boardphoto/Random.h"
#include "tools/boardphoto/Raster.h"

#include <vector>

using TPath = std::vector<Sdf::TPoint>;

void DrawBackground(TRaster& raster, TRandom& random);
// The board's outline as a polygon, with its shadow on the background.
void DrawBoardBody(TRaster& raster, const TPath& outline, TRandom& random);

// A tinned pad around a through-hole leg.
void DrawPad(TRaster& raster, float cx, float cy, float width, float height, bool round);
// A plated via: a small tinned ring around a hole.
void DrawVia(TRaster& raster, float cx, float cy, float radius = 2.7f);
// A copper trace under the solder mask along a path of straight runs.
void DrawTrace(TRaster& raster, const TPath& path, float width = 2.2f);
// `count` paths parallel to `centre`, `pitch` apart, keeping their corners.
std::vector<TPath> Bundle(const TPath& centre, int count, float pitch);

void SilkRect(TRaster& raster, const TBox& box, float weight = 1.1f);
void SilkLine(TRaster& raster, float x0, float y0, float x1, float y1, float weight = 1.1f);

// Light falling off from the upper left and towards the corners.
void ApplyLighting(TRaster& raster);
// Specks of dust and a fibre or two lying on the card.
void AddDust(TRaster& raster, TRandom& random);
// The lamp's reflection in the glossy surfaces.
void AddSheen(TRaster& raster);
// The slight softness of a real lens.
void SoftenFocus(TRaster& raster);
// Fine sensor grain.
void AddGrain(TRaster& raster, TRandom& random);
