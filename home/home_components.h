#pragma once
// Registers the home scene's component types for templates and scene files
// (those of the dress-up and the core included).
void RegisterHomeComponents();
