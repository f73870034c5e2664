, date: old revision: 1.09";
second line
