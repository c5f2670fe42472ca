; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: ((p ((as pair (Pair U Bool)) (as @U_0 U) true)) (l ((as lcons (Lst (Pair U Bool))) ((as pair (Pair U Bool)) (as @U_0 U) true) (as lnil (Lst (Pair U Bool))))))
; EXPECT: unsat
(set-logic QF_UFDT)
(set-option :produce-models true)
(declare-sort U 0)
(declare-datatypes ((Pair 2)) ((par (X Y) ((pair (fst X) (snd Y))))))
(declare-datatypes ((Lst 1)) ((par (T) ((lnil) (lcons (hd T) (tl (Lst T)))))))
(declare-const p (Pair U Bool))
(declare-const l (Lst (Pair U Bool)))
(declare-const u U)
(assert (= l (lcons p (as lnil (Lst (Pair U Bool))))))
(assert (= (snd (hd l)) true))
(assert (= (fst p) u))
(check-sat)
(get-value (p l))
(assert (not (snd p)))
(check-sat)
