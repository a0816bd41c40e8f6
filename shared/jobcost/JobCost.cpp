// The roll-up is written here.
