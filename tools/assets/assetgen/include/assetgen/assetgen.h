// Everything of the asset toolchain in one include.
#pragma once

#include "assetgen/audio.h"
#include "assetgen/canvas.h"
#include "assetgen/font.h"
#include "assetgen/image_io.h"
#include "assetgen/tracker.h"
