#pragma once
// Empty: kept as the framework's place for shared enumerations.
class EnumDefine {};
