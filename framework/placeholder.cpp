// The framework library needs at least one source until its first module lands.
namespace framework {}
