x revision: 1.01, date: 10 September 2000- 00:00:00 ";
