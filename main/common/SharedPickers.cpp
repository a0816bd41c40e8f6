#include "SharedPickers.h"

SharedPickers &Pickers() {
    static SharedPickers pickers;
    return pickers;
}
