// The engine is written here.
