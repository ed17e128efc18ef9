#pragma once

// The options every command that talks to the panel takes (TakeLinkOptions), as their --help lists
// them: a string literal, so that a command's own lines can follow it.
#define TARVOLT_LINK_OPTIONS_HELP                                                                      \
    "  --vid HEX            the panel's vendor id, hexadecimal (default 20A0)\n"                       \
    "  --pid HEX            the panel's product id, hexadecimal (default 4122)\n"                      \
    "  --virtual-panel DIR  talk to an in-process panel that keeps its SD card in DIR: a dry run\n"    \
    "                       without hardware\n"                                                        \
    "  --timeout S          seconds to wait for each answer of the panel (default 5)\n"
