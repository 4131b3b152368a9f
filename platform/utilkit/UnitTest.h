#pragma once
// The unit-testing switch of the machine software: while it is on, the engine
// builds its roots below the working directory, hashes no names and shows no
// message boxes. Off by default.

class UnitTest {
public:
    static bool unitTesting();
    static void setUnitTesting(bool on);
};

bool unitTesting();
