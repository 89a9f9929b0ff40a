// Game start: the trap is drawn once for every new window.
#include "core/game/form_load.h"

#include "core/game/state_fields.h"

namespace tidora {

void formLoad(Form& form, const DrawInteger& draw)
{
    const std::int16_t trap = draw(trapDrawRange);
    form.text1.text = textForm(trap);
}

} // namespace tidora
