// The four overlay marker images that the tile drawing lays over map tiles
// with certain property flags.
#pragma once

struct GameData;

// Draws warpMarker, triggerDotMarker, triggerFrameMarker and
// priorityDotsMarker into gd.overlayMarkers: 16 x 16 images in red and
// black on the transparent colour. Called once after the load.
void makeOverlayMarkers(GameData& gd);
