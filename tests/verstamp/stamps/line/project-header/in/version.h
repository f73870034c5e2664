/* The old date gives way to the run's clock reading. */
inline constexpr char Version[] = "Version 3.1, revision: 1.01, date: 19 October 1998- 13:19:30 ";
