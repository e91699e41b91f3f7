#pragma once
// Empty base of the framework's helper classes.
class Helpers {};
