// Hands Qt's accessibility the game's own interfaces for its window and its station panel.
#pragma once

namespace tidora {

// Once per program; later calls do nothing.
void installAccessibleFactory();

} // namespace tidora
