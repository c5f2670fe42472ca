; COMMAND-LINE: --no-cbqi --output=trigger
; EXPECT: (user-trigger ax3 ((h x y)) :simple)
; EXPECT: (trigger ax1 ((f x)) :simple)
; EXPECT: (trigger ax2 ((g x)) :simple)
; EXPECT: unsat
; User triggers are made at registration, automatic ones in the first
; round; the minimal selection takes (g x) inside (f (g x)).
(set-logic UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-fun g (U) U)
(declare-fun h (U U) U)
(declare-fun a () U)
(assert (forall ((x U)) (! (= (f x) x) :qid ax1)))
(assert (forall ((x U)) (! (= (f (g x)) a) :qid ax2)))
(assert (forall ((x U) (y U)) (! (= (h x y) x) :qid ax3 :pattern ((h x y)))))
(assert (not (= (h a a) a)))
(check-sat)
