x revision: 1.09, date: 1 January 1998- 10:00:00 ";
