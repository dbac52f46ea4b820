// Palette services: the size of a DIB's colour table.
#include <quorvanev6.h>

#include "colourtable.h"

extern "C" DWORD QVCALL QVPaletteSize(LPCVOID pHeader)
{
    return qv::ColourTableSize(pHeader);
}
