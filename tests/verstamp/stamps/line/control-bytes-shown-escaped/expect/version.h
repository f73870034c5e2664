x[31m revision: 1.10, date: 3 March 1999- 08:05:03 ";
