/*
 * Gives a key string's last character, or NUL when empty.
 */
#include "shell/Menu.h"

namespace korvelin {

void MenuScreen(ProgramState&, const MenuSpec&) {}

char LastCharacter(const std::string& key) { return key.empty() ? '\0' : key.back(); }

}  // namespace korvelin
