x revision: 0.01, date: 3 March 1999- 08:05:03 ";
