/* The revision goes from 1.01 to 1.02; the day has no leading zero. */
inline constexpr char Version[] = "Version 3.1, revision: 1.02, date: 9 November 2026- 07:04:05 ";
