// placeholder: the screen module comes with the object tree
