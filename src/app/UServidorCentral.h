#pragma once
// The central entry of an engine, made ready before each cycle. A cycle reopens a point of sale
// before using it; the central connection, opened once, would otherwise stay dead after the
// central database was shut down and came back (a power cut, a restore), and every later cycle
// would fail on it.
class TBancoDados;

// False when the engine has no central entry (nothing to run a cycle on). Otherwise entry 0 is
// probed and, when the probe fails or it is closed, closed and opened again; a failure to reopen
// is logged and left to the cycle, which records it as its own. True then.
bool fbPreparaServidor(TBancoDados& motor);
