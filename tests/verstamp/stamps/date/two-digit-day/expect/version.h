x revision: 1.01, date: 19 October 2026- 13:19:30 ";
