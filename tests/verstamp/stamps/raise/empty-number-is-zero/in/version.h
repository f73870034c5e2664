x revision: , date: old";
