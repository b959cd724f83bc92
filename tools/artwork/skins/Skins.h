#pragma once

#include <QPainter>

namespace brikkon {

// Each scene paints a whole skin, glass panels included, in design units.
void paintNightSky(QPainter& p);
void paintCityLights(QPainter& p);
void paintSunrise(QPainter& p);
void paintOcean(QPainter& p);
void paintForest(QPainter& p);
void paintWinter(QPainter& p);
void paintDesert(QPainter& p);
void paintPrism(QPainter& p);

} // namespace brikkon
