// SPDX-License-Identifier: MIT
// The photograph of the digital I/O card: the whole scene, drawn in order
// from the surface under the card up to the camera's grain.
#pragma once

#include "tools/boardphoto/Board.h"
#include "tools/boardphoto/Random.h"
#include "tools/boardphoto/Raster.h"

TRaster RenderCard(uint64_t seed);

// The layers, in the order RenderCard draws them.
void DrawCopper(TRaster& raster, TRandom& random);
void DrawSilkscreen(TRaster& raster);
void DrawComponents(TRaster& raster);
void DrawJumperBlocks(TRaster& raster);
void DrawBracketEnd(TRaster& raster);

// Turns a path of right-angle corners into one with 45-degree cut corners.
TPath Chamfer(const TPath& corners, float cut);
