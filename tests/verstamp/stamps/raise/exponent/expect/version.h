x revision: 15.01, date: 3 March 1999- 08:05:03 ";
