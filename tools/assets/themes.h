// The painters of the four board themes; each returns a 256 x 256 tile.
#pragma once

#include "tools/assets/picture.h"

Picture paintBeachFloor();
Picture paintBeachStone();
Picture paintBeachBall();
Picture paintBeachWall();
Picture paintBeachHole();

Picture paintWarehouseFloor();
Picture paintWarehouseStone();
Picture paintWarehouseBall();
Picture paintWarehouseWall();
Picture paintWarehouseHole();

Picture paintTempleFloor();
Picture paintTempleStone();
Picture paintTempleBall();
Picture paintTempleWall();
Picture paintTempleHole();

Picture paintEgyptFloor();
Picture paintEgyptStone();
Picture paintEgyptBall();
Picture paintEgyptWall();
Picture paintEgyptHole();

// The bottom of a hole: lighter at the rim where light falls in, dark in the middle.
Picture paintPit(Rgb rim, Rgb middle, unsigned seed);

// A ball whose colour is picked per cell of a grid of `across` x `down` cells by `pick`: s (across) wraps
// round the equator, t (down) runs from pole to pole, as the sphere is mapped.
Picture paintBall(int across, int down, Rgb (*pick)(int i, int j), unsigned seed);
