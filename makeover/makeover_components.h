#pragma once
// Registers the dress-up and decoration component types for templates and
// scene files (the core's types included).
void RegisterMakeoverComponents();
