#pragma once

class Scene;

// "WeatherShowcase": the forest level with the camera effects over it. ZORVAN_WEATHER chooses
// one (atrain, brokenglass, fxrain, myst, snow); without it they take turns, five seconds each.
void BuildWeatherShowcaseScene(Scene& scene);
