x revision: 1.09, date: 1 January 1998- 10:00:00 ";
