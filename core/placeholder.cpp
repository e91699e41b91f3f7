// The core library needs at least one source until its first module lands.
namespace core {}
