; A variable case matches what no constructor case before it does.
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_UFDT)
(declare-sort U 0)
(declare-datatypes ((List 0)) (((nil) (cons (head U) (tail List)))))
(declare-const x List)
(declare-const a U)
(declare-const b U)
(assert (distinct a b))
(push 1)
(assert (= (match x (((cons h t) h) (y b))) a))
(assert (= x nil))
(check-sat)
(pop 1)
(assert (= (match x (((cons h t) (match t ((nil h) ((cons h2 t2) h2)))) (y b))) a))
(assert (= (tail x) nil))
(check-sat)
