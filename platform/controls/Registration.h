// The platform module that makes the controls known to designs by their class names.
#pragma once

void RegisterControlClasses();
void UnregisterControlClasses();
