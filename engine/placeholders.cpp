/* Stand-ins for engine services that are not built yet, in the order and
 * groups of placeholders.h.  Every function says what it leaves out.
 *
 * Every module has landed: there are no stand-ins now.  A module started
 * later puts the stand-ins its callers need here until it lands. */

#include "engine/placeholders.h"
