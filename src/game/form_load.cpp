// Game start: the trap is drawn once for every new window.
#include "form_load.h"

#include "state_fields.h"

namespace tidora {

void formLoad(Form& form, const DrawInteger& draw)
{
    const std::int16_t trap = draw(trapDrawRange);
    form.text1.text = textForm(trap);
}

} // namespace tidora
