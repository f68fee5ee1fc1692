#pragma once

// The UI sample of the showcase: a panel with captions in the chosen language (Persian with
// --lang fa), a colour-marked line, a wrapped paragraph, buttons that react and count, a toggle
// and a filled bar. Call it from a scene builder; it makes its own canvas.
void BuildShowcaseUi();
